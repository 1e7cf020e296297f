// Just enough JSON to read the headless console's trace: one value per line.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zorvan::reading_tests {

class JsonValue {
 public:
  using Array = std::vector<JsonValue>;
  using Object = std::map<std::string, JsonValue>;

  JsonValue() = default;
  // Throws std::runtime_error on text that is no JSON value.
  static JsonValue Parse(std::string_view text);

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  bool Has(const std::string& key) const;
  const JsonValue& operator[](const std::string& key) const;  // throws when absent
  const JsonValue& operator[](std::size_t index) const;
  std::size_t size() const;
  const std::string& str() const;
  double num() const;
  bool boolean() const;

 private:
  friend class JsonParser;
  std::variant<std::monostate, bool, double, std::string, std::shared_ptr<Array>,
               std::shared_ptr<Object>>
      value_;
};

}  // namespace zorvan::reading_tests
