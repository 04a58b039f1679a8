// Number texts of the JSON tree: recognising, reading and writing them.
//
// Reading is lenient (the forms the parser accepts are wider than JSON's), but values are
// exact: integers are read without going through a double, doubles are correctly rounded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/JsonNode.h"

namespace orvane {

// The text of a double as C's "%.13g" writes it on the platform this format comes from: at most
// 13 significant digits, trailing zeros dropped, exponent form (sign and at least three digits,
// "1e+013") when the decimal exponent is below -4 or at least 13. Not finite: "null". Negative
// zero: "-0.0", which reads back as the double it is.
std::string DoubleText(double value);
// Decimal digits, a minus sign for negative values.
std::string Int64Text(std::int64_t value);

// Whether a text is a number by the lenient rule: characters at or below the space are skipped
// anywhere; the first character may be "+", "-", a digit or "."; later ones digits, at most one
// ".", one "e"/"E" and one sign; a text of nothing but such characters is none. `isDouble` tells
// a point, exponent or later sign.
bool IsNumberText(std::string_view text, bool& isDouble);

// Leading blanks and an optional sign, then the number; whatever follows is ignored. No digits
// read as 0. ParseInt64 saturates at the int64 range; see ClassifyScalar for texts beyond it.
double ParseDouble(std::string_view text);
std::int64_t ParseInt64(std::string_view text);

// Null for "null", Bool for "true"/"false", Int64 or Double for numbers (an integer text outside
// the int64 range is a Double, so it keeps its value), Raw for everything else.
JsonType ClassifyScalar(std::string_view text);
// ClassifyScalar and the value in one reading: the number of a Double or Int64, 1 or 0 for a Bool.
JsonType ReadScalar(std::string_view text, JsonScalar::Number& number);

}  // namespace orvane
