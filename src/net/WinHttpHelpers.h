// Text helpers of the second request path: UTF-16 byte forms, header-name normalisation,
// header-line lookup and its cookie merge (items separated by "; " only).
#pragma once

#include <string>
#include <string_view>

#include "launch/TextUtils.h"
#include "platform/text/Bytes.h"

namespace orvane {

// The UTF-16 little-endian form of the text, with a two-byte zero unless noTerminator; empty
// bytes for an empty text.
ByteArray GbkTextToWide(std::string_view text, bool noTerminator = false);
// UTF-16 little-endian units up to the first zero unit (or the end) as text.
std::string WideToGbk(const ByteArray& utf16le);
// Keeps the lines that contain ":" and raises the first letter of each "-"-separated part of
// their names; lines joined by CR LF without a final one.
std::string NormaliseHeaders(std::string_view text);
std::string CapitaliseFirst(std::string_view text);
// For the first line that begins with `name`: the text after the last "name: " in it.
std::string HeaderLineValue(std::string_view text, std::string_view name);
std::string MergeCookies2(std::string& cookies, std::string& newCookies);
std::string SplitUnique2(std::string_view text, std::string_view separator, bool bySeparator);
// The text's characters (a UTF-8 sequence, or a CR LF pair, is one character).
int SplitGbkCharacters(std::string_view text, TextArray& list);

}  // namespace orvane
