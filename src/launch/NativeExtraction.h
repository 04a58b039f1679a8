// Unpacking the native libraries of a version into its natives folder, and the folder-path
// routines the unpacking uses.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

// Unpacks the Linux native jars of the version and of every version it inherits from into
// NativesFolder(version) (created, one level, when missing). A native jar is a library with a
// "natives" member (classifier natives.linux, "${arch}" as "64"/"32") or a library named
// ...:natives-linux[...]; either only when its rules allow it on this machine. Missing jars
// unpack nothing. Reports nothing.
struct ResolvedVersion;
void ExtractNatives(const ResolvedVersion& version);
void ExtractNatives(std::string_view version);

// Unpacks every entry of the archive into the folder (the archive's own folder when empty),
// creating sub-folders; existing files are replaced, identical ones left alone. Entries that
// would land outside the folder (absolute names, "..", links, a path through a symbolic link
// that leads elsewhere) are skipped, and so is any entry that fails. Reports nothing.
void UnzipAll(const std::string& archive, const std::string& folder = {});

// The folder part of a path, ending with "/": one trailing "/" is dropped first, then the text
// up to and including the last "/" is answered ("" when there is none).
std::string ParentFolder(std::string_view path);

// Creates every missing folder of the path. A path without "/" is taken under the program's
// folder. One trailing "/" is ignored. On success the path is rewritten to end with "/" and the
// answer is 0 when the folder already existed, 1 when it was created. -1 on failure (an empty
// path, or a folder that cannot be made; folders this call made are removed again).
int CreateFolderPath(std::string& path);

}  // namespace orvane
