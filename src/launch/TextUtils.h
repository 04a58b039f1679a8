// The launcher's shared text, code-page, small file and random-text routines.
//
// Narrow text is UTF-8. Positions and lengths count bytes and start at 1; a search that
// finds nothing answers -1. Character-aware searches try matches only where a UTF-8
// character starts; searches that ignore case treat only A-Z and a-z as equal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Bytes.h"

namespace orvane {

using TextArray = std::vector<std::string>;

// Code-page conversion. Code pages: 65001 UTF-8, 936 GBK, 0 the system's (UTF-8 here).
ByteArray MultiByteToWide(std::string_view text, unsigned codePage = 65001);
std::string WideToMultiByte(const ByteArray& utf16le, unsigned codePage = 0);
// Only for outside data stored in code page 936: real conversions UTF-8 <-> GBK.
std::string Utf8ToGbk(std::string_view utf8);
std::string GbkToUtf8(std::string_view gbk);

// Address of the first byte, or null when there is none.
const std::uint8_t* BytesDataPointer(const ByteArray& bytes);
const char* TextBufferPointer(const std::string& text);

// "#引号" inside either marker stands for a double quote.
std::string TextBetween(std::string_view text, std::string_view left, std::string_view right,
                        std::optional<int> start = std::nullopt, bool ignoreCase = false);
std::string TextLeftOf(std::string_view text, std::string_view marker,
                       std::optional<int> start = std::nullopt, bool ignoreCase = false);
std::string TextRightOf(std::string_view text, std::string_view marker,
                        std::optional<int> start = std::nullopt, bool ignoreCase = false);
// Plain byte searches.
int FindTextCaseFlag(std::string_view text, std::string_view sought, std::optional<int> start = std::nullopt,
                     bool ignoreCase = false);
int FindText(std::string_view text, std::string_view sought, int start);

int IndexOfText(const TextArray& array, std::string_view text);
std::string DropLeftChars(std::string_view text, int count);
std::string DropRightChars(std::string_view text, int count);
// The extension of a path's last element, dot included, or "". Both "/" and "\" end a path
// element, and so does a space.
std::string FileExtension(std::string_view path);

// The text without spaces and ideographic spaces (U+3000) at either end.
std::string TrimBlanks(std::string_view text);
// Full-width forms (U+FF01..U+FF5E) as their ASCII characters and the ideographic space as a
// space, so numbers typed with a Chinese input method read as typed.
std::string FullWidthToAscii(std::string_view text);

// Applies up to five find/replace pairs in order; each works on the previous result. `count`
// limits the replacements of each pair; `caseSensitive` left out means "ignore case".
std::string ReplaceFivePairs(std::string_view text, std::optional<int> count, std::optional<int> start,
                             std::optional<bool> caseSensitive, std::string_view find1,
                             std::string_view replace1, std::string_view find2 = {},
                             std::string_view replace2 = {}, std::string_view find3 = {},
                             std::string_view replace3 = {}, std::string_view find4 = {},
                             std::string_view replace4 = {}, std::string_view find5 = {},
                             std::string_view replace5 = {});

bool FileExists(const std::string& path);
bool IsDirectory(const std::string& path);
bool CopyFileWrapper(const std::string& source, const std::string& target, bool failIfExists = false);
// Whether the system is 64-bit (it picks "64" or "32" in native-library names).
bool IsWindows64Bit();

// A uniformly distributed integer from minimum to maximum; a maximum of 0 (or left out)
// means 2147483647, and a maximum below the minimum swaps the two.
int RandomInRange(std::optional<int> minimum = std::nullopt, std::optional<int> maximum = std::nullopt);
// `count` characters from 0-9, A-Z and a-z.
std::string RandomText(int count);

}  // namespace orvane
