// SPDX-License-Identifier: GPL-3.0-or-later
// The headless console's trace as the tests read it: parsed by nlohmann-json, a reader of its
// own (not the product's JSON or UTF-8 code), and held as plain values.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace zorvan::testing {

struct Json {
  using Array = std::vector<Json>;
  using Object = std::map<std::string, Json>;
  std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<Array>,
               std::shared_ptr<Object>>
      value = nullptr;

  bool IsNull() const { return std::holds_alternative<std::nullptr_t>(value); }
  bool Bool() const { return std::get<bool>(value); }
  double Number() const { return std::get<double>(value); }
  const std::string& String() const { return std::get<std::string>(value); }
  const Array& Items() const { return *std::get<std::shared_ptr<Array>>(value); }
  const Object& Fields() const { return *std::get<std::shared_ptr<Object>>(value); }
  bool Has(const std::string& key) const { return Fields().count(key) != 0; }
  // The field of an object; throws when it is missing.
  const Json& operator[](const std::string& key) const {
    const auto found = Fields().find(key);
    if (found == Fields().end()) throw std::out_of_range("no field " + key);
    return found->second;
  }
  const Json& operator[](std::size_t index) const { return Items().at(index); }
};

namespace json_detail {

inline Json FromLibrary(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return Json{nullptr};
    case nlohmann::json::value_t::boolean:
      return Json{value.get<bool>()};
    case nlohmann::json::value_t::string:
      return Json{value.get<std::string>()};
    case nlohmann::json::value_t::array: {
      auto array = std::make_shared<Json::Array>();
      array->reserve(value.size());
      for (const nlohmann::json& item : value) array->push_back(FromLibrary(item));
      return Json{array};
    }
    case nlohmann::json::value_t::object: {
      auto object = std::make_shared<Json::Object>();
      for (const auto& [key, item] : value.items()) (*object)[key] = FromLibrary(item);
      return Json{object};
    }
    default:  // the three kinds of number, and a binary value, which JSON text cannot hold
      return Json{value.get<double>()};
  }
}

}  // namespace json_detail

// The one value the text holds; throws std::runtime_error on anything else.
inline Json ParseJson(std::string_view text) {
  try {
    return json_detail::FromLibrary(nlohmann::json::parse(text));
  } catch (const nlohmann::json::exception& error) {
    throw std::runtime_error(std::string("JSON: ") + error.what());
  }
}

}  // namespace zorvan::testing
