// The game's own settings file, options.txt: one "key:value" line per setting. The launcher
// reads it into an OptionsRecord and writes chosen settings back into the lines that exist.
//
// The file is the shared one in the game folder, or the version's own with version isolation.
// Lines end with LF or CR LF (each line keeps its own ending when written back); keys compare
// without regard to letter case; numbers are read and written in the C locale's form; every
// line the record does not set is written back byte for byte; the file is replaced atomically.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The settings the launcher knows, named by their keys. Texts hold the file's own words
// ("true", "false", ...). "Not set" for writing: an empty text, a negative int, a number at or
// below -1, a list whose first element is "NULL".
struct OptionsRecord {
    std::string version;
    std::string invertYMouse;
    double mouseSensitivity = 0;  // a fraction in the file (0.5): kept as one
    double fov = 0;
    double gamma = 0;  // a fraction in the file (0.5): kept as one
    double saturation = 0;
    std::int32_t renderDistance = 0;
    std::int32_t guiScale = 0;
    std::int32_t particles = 0;
    std::string bobView;
    std::int32_t maxFps = 0;
    std::string fboEnable;
    std::int32_t difficulty = 0;
    std::string fancyGraphics;
    std::string ao;
    double biomeBlendRadius = 0;
    std::string renderClouds;
    std::vector<std::string> resourcePacks;
    std::vector<std::string> incompatibleResourcePacks;
    std::string lastServer;
    std::string lang;
    std::int32_t chatVisibility = 0;
    std::string chatColors;
    std::string chatLinks;
    std::string chatLinksPrompt;
    double chatOpacity = 0;
    std::string snooperEnabled;
    std::string fullscreen;
    std::string fullscreenResolution;
    std::string enableVsync;
    std::string useVbo;
    std::string hideServerAddress;
    std::string advancedItemTooltips;
    std::string pauseOnLostFocus;
    std::string touchscreen;
    std::int32_t overrideWidth = 0;
    std::int32_t overrideHeight = 0;
    std::string heldItemTooltips;
    double chatHeightFocused = 0;
    double chatHeightUnfocused = 0;
    double chatScale = 0;
    double chatWidth = 0;
    std::int32_t mipmapLevels = 0;
    std::string forceUnicodeFont;
    std::string reducedDebugInfo;
    std::string useNativeTransport;
    std::string entityShadows;
    std::string mainHand;
    std::int32_t attackIndicator = 0;
    std::string showSubtitles;
    std::string realmsNotifications;
    std::string enableWeakAttacks;
    std::string autoJump;
    std::int32_t narrator = 0;
    std::string tutorialStep;
    std::string autoSuggestions;
    double mouseWheelSensitivity = 0;
    std::string glDebugVerbosity;
};

// The file of a version (isolation) or the shared one; "" for an unusable version id.
std::string OptionsFilePath(bool isolation, std::string_view version);

// Two pieces: the text before the first `separator` and the text after it; without one, ""
// and the whole text.
void SplitKeyValue(std::string_view text, std::string_view separator, std::vector<std::string>& pieces);
// Whether the text begins with `prefix`, ASCII letters compared without regard to case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// The compact JSON array of the texts as strings; quotes, backslashes and control characters
// are escaped, "/" is not.
std::string TextArrayToJson(const std::vector<std::string>& texts);
// The strings of a JSON array ("" for an element that is not a string); empty when the text is
// not an array.
void ParseJsonTextArray(std::string_view json, std::vector<std::string>& texts);

}  // namespace orvane
