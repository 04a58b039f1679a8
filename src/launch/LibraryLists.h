// The library jars of a version chain: where each lies under the game folder, where it is
// downloaded from, and the checksum and size the version json gives for it.
//
// Used by the launch (class path, missing-file refusal) and by the download service, which
// lists the missing entries with ListMissingLibraries (or ListAllLibraries with
// kListWithClientJar) and downloads each `url` to its `localPath`, verifying `sha1` and `size`
// when they are known. Every `localPath` lies inside LibrariesFolder() (or, for the client jar,
// inside the root version's folder): names whose path would leave it are not listed.
//
// Linux rules: a library is listed only when its "rules" allow it on this machine
// (LaunchRules.h). A library with a "natives" member is a native jar whose classifier is
// natives.linux ("${arch}" standing for "64" or "32"); one without a Linux classifier is not
// listed. Libraries that newer versions list as ordinary jars named ...:natives-linux (guarded
// by os rules) are ordinary entries; the windows and osx ones fall to their rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "launch/VersionJson.h"

namespace orvane {

struct LibraryEntry {
    std::string mavenName;   // "group:artifact:version[:classifier]"; the root id for the client jar
    std::string localPath;   // absolute path of the jar under the game folder
    std::string url;         // full download address
    std::string sha1;        // lower-case hex SHA-1 from the json's "downloads", or "" when unknown
    std::int64_t size = -1;  // byte size from the json's "downloads", or -1 when unknown
};
using LibraryList = std::vector<LibraryEntry>;

// listKind value that adds the root version's client jar after the libraries.
inline constexpr int kListWithClientJar = 3;

// The official libraries repository (setting "officialLibrariesBaseUrl"), ending in "/".
std::string OfficialLibrariesBaseUrl();

// The jars of a version chain, each artifact (group:name[:classifier][@ext]) once: the first
// the chain names wins, so a child's version of a library replaces its parent's, and exact
// repeats go.
struct ChainLibraries {
    LibraryList natives;                  // jars of libraries with a "natives" member
    LibraryList others;                   // every other library
    std::vector<std::string> nativeJars;  // the jars whose contents the natives folder holds
};
ChainLibraries CollectChainLibraries(const ParsedChain& chain);
// The root version's client jar (versions/<root>/<root>.jar, the root being the chain's last
// folder) with its download address; the url is empty when the root json names none.
LibraryEntry ClientJarEntry(const ParsedChain& chain);

// Native jars of the chain, then the other libraries (and the client jar when listKind is
// kListWithClientJar). Each appends to `list` and answers the list's size afterwards. The
// id-taking forms read the chain; the launch hands over the version it resolved.
struct ResolvedVersion;
int ListAllLibraries(const ResolvedVersion& version, LibraryList& list, int listKind = 0);
int ListAllLibraries(std::string_view version, LibraryList& list, int listKind = 0);
int ListNativeLibraries(std::string_view version, LibraryList& list);
void ListLibraries(std::string_view version, LibraryList& list, int listKind = 0);
// The entries of ListAllLibraries (listKind 0) whose local file exists / does not exist.
int ListExistingLibraries(const ResolvedVersion& version, LibraryList& list);
int ListMissingLibraries(const ResolvedVersion& version, LibraryList& list);
int ListExistingLibraries(std::string_view version, LibraryList& list);
int ListMissingLibraries(std::string_view version, LibraryList& list);

// The relative path of a Maven name: group (dots to separators) / artifact / version /
// artifact-version[-classifier][-fourth].ext (ext "jar" unless "@ext" follows). separatorKind
// 0 is the local path separator and 1 a slash: both are "/" on this system. An empty name gives
// "". A name of one or two parts gives what its parts give (never a path outside the root:
// check it with files::IsSafeRelativePath before use).
std::string MavenNameToPath(std::string_view name, int separatorKind = 0, std::string_view classifier = {});

}  // namespace orvane
