// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the C++20 library that the web build's standard library (libc++ 14, as the
// emscripten of Debian 12 ships it) does not have yet: std::bit_cast and the range
// algorithms. The web build includes this header
// before every source file, so the suite's code is the same for every build; a newer library
// has them all and this header then adds nothing.
#pragma once

#include <algorithm>
#include <bit>
#include <functional>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <utility>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

namespace std {

// The builtin works in constant expressions, where a memcpy would not. Types of unequal size or
// not trivially copyable drop out of overload resolution instead of failing inside the body.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace std

namespace std::ranges {
namespace web_build {

// The parameter has a name and so is an lvalue here, which lets the algorithms below take
// temporaries as well as named ranges. Iterators they return point into the range, so it must
// outlive them.
template <class Range>
auto First(Range&& range) {
  return std::ranges::begin(range);
}
template <class Range>
auto Last(Range&& range) {
  return std::ranges::end(range);
}

struct FindFn {
  template <class Range, class Value, class Proj = std::identity>
  auto operator()(Range&& range, const Value& value, Proj proj = {}) const {
    // Stops at the first match, so 5 in {3, 5, 5} gives the second position. With no match, or an
    // empty range, the result is the end, which callers must test before reading through it.
    auto it = First(range);
    for (; it != Last(range); ++it) {
      // std::invoke lets the projection be a pointer to member as well as a callable. The value is
      // compared with the projected element, not with the element itself.
      if (std::invoke(proj, *it) == value) break;
    }
    return it;
  }
};

struct FindIfFn {
  template <class Range, class Pred, class Proj = std::identity>
  auto operator()(Range&& range, Pred pred, Proj proj = {}) const {
    auto it = First(range);
    for (; it != Last(range); ++it) {
      // The projection runs first and the predicate sees only its result. The sorts and the min
      // and max searches below keep the same order.
      if (std::invoke(pred, std::invoke(proj, *it))) break;
    }
    return it;
  }
};

struct AnyOfFn {
  template <class Range, class Pred, class Proj = std::identity>
  bool operator()(Range&& range, Pred pred, Proj proj = {}) const {
    // std::ref hands on this call's own predicate and projection without another copy, so state
    // they gather stays in one object. An empty range finds its end at once and gives false.
    return FindIfFn{}(range, std::ref(pred), std::ref(proj)) != Last(range);
  }
};

struct AllOfFn {
  template <class Range, class Pred, class Proj = std::identity>
  bool operator()(Range&& range, Pred pred, Proj proj = {}) const {
    // Leaves at the first element that fails, so the predicate may not see the rest. An empty
    // range gives true.
    for (auto&& element : range) {
      if (!std::invoke(pred, std::invoke(proj, element))) return false;
    }
    return true;
  }
};

struct NoneOfFn {
  template <class Range, class Pred, class Proj = std::identity>
  bool operator()(Range&& range, Pred pred, Proj proj = {}) const {
    // The negation of AnyOfFn, so it too stops at the first match, and an empty range gives true.
    return !AnyOfFn{}(range, std::ref(pred), std::ref(proj));
  }
};

struct CountFn {
  template <class Range, class Value, class Proj = std::identity>
  std::ptrdiff_t operator()(Range&& range, const Value& value, Proj proj = {}) const {
    std::ptrdiff_t count = 0;
    // Counts over the whole range without stopping early: 5 in {3, 5, 5} gives 2.
    for (auto&& element : range) count += std::invoke(proj, element) == value ? 1 : 0;
    return count;
  }
};

struct CountIfFn {
  template <class Range, class Pred, class Proj = std::identity>
  std::ptrdiff_t operator()(Range&& range, Pred pred, Proj proj = {}) const {
    std::ptrdiff_t count = 0;
    // The conditional turns any result usable as a truth value into exactly 0 or 1 before it is
    // added.
    for (auto&& element : range) count += std::invoke(pred, std::invoke(proj, element)) ? 1 : 0;
    return count;
  }
};

struct EqualFn {
  template <class Range1, class Range2, class Pred = std::equal_to<>>
  bool operator()(Range1&& a, Range2&& b, Pred pred = {}) const {
    // Passing both ends lets ranges of different lengths compare as unequal instead of reading
    // past the shorter: {1, 2} against {1, 2, 3} is false.
    return std::equal(First(a), Last(a), First(b), Last(b), std::ref(pred));
  }
};

struct FillFn {
  template <class Range, class Value>
  auto operator()(Range&& range, const Value& value) const {
    std::fill(First(range), Last(range), value);
    return Last(range);
  }
};

struct ReplaceFn {
  template <class Range, class Old, class New>
  auto operator()(Range&& range, const Old& old_value, const New& new_value) const {
    // old_value is read by reference throughout the pass, so it must not refer to an element of
    // the range, which could change under it.
    std::replace(First(range), Last(range), old_value, new_value);
    return Last(range);
  }
};

struct TransformFn {
  template <class Range, class Out, class Fn>
  Out operator()(Range&& range, Out out, Fn fn) const {
    // Returns just the output position after the last write, where the standard version returns a
    // pair of input and output positions. Code shared between builds cannot rely on either form.
    // The output needs room for every element, or must be an inserter.
    return std::transform(First(range), Last(range), out, std::ref(fn));
  }
};

struct CopyFn {
  template <class Range, class Out>
  Out operator()(Range&& range, Out out) const {
    // The output must not begin inside the range, or elements would be overwritten before they are
    // read. As in TransformFn, only the output position comes back.
    return std::copy(First(range), Last(range), out);
  }
};

struct MaxElementFn {
  template <class Range, class Less = std::less<>, class Proj = std::identity>
  auto operator()(Range&& range, Less less = {}, Proj proj = {}) const {
    // Among equal largest elements the first wins: {2, 7, 7} gives the second position. An empty
    // range gives its end.
    return std::max_element(First(range), Last(range), [&](const auto& a, const auto& b) {
      return std::invoke(less, std::invoke(proj, a), std::invoke(proj, b));
    });
  }
};

struct MinElementFn {
  template <class Range, class Less = std::less<>, class Proj = std::identity>
  auto operator()(Range&& range, Less less = {}, Proj proj = {}) const {
    // Ties also go to the first element, and an empty range gives its end.
    return std::min_element(First(range), Last(range), [&](const auto& a, const auto& b) {
      return std::invoke(less, std::invoke(proj, a), std::invoke(proj, b));
    });
  }
};

struct SortFn {
  template <class Range, class Less = std::less<>, class Proj = std::identity>
  auto operator()(Range&& range, Less less = {}, Proj proj = {}) const {
    // Needs random access iterators and a strict ordering: a comparison that is true for equal
    // elements, such as <=, breaks std::sort. Elements that compare equal may end in any order.
    std::sort(First(range), Last(range), [&](const auto& a, const auto& b) {
      return std::invoke(less, std::invoke(proj, a), std::invoke(proj, b));
    });
    return Last(range);
  }
};

struct StableSortFn {
  template <class Range, class Less = std::less<>, class Proj = std::identity>
  auto operator()(Range&& range, Less less = {}, Proj proj = {}) const {
    // Elements with equal projections keep their order: sorted by number, (2,a) (1,b) (2,c)
    // becomes (1,b) (2,a) (2,c).
    std::stable_sort(First(range), Last(range), [&](const auto& a, const auto& b) {
      return std::invoke(less, std::invoke(proj, a), std::invoke(proj, b));
    });
    return Last(range);
  }
};

}  // namespace web_build

// These are objects rather than function templates, so an unqualified call that finds one does not
// also bring in the std algorithm of the same name through its arguments. Being inline, each is
// one object across all source files.
inline constexpr web_build::FindFn find{};
inline constexpr web_build::FindIfFn find_if{};
inline constexpr web_build::AnyOfFn any_of{};
inline constexpr web_build::AllOfFn all_of{};
inline constexpr web_build::NoneOfFn none_of{};
inline constexpr web_build::CountFn count{};
inline constexpr web_build::CountIfFn count_if{};
inline constexpr web_build::EqualFn equal{};
inline constexpr web_build::FillFn fill{};
inline constexpr web_build::ReplaceFn replace{};
inline constexpr web_build::TransformFn transform{};
inline constexpr web_build::CopyFn copy{};
inline constexpr web_build::MaxElementFn max_element{};
inline constexpr web_build::MinElementFn min_element{};
inline constexpr web_build::SortFn sort{};
inline constexpr web_build::StableSortFn stable_sort{};

}  // namespace std::ranges

#endif
