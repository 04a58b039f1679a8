// Finding the installed Java runtimes. A runtime is a folder with an executable bin/java; its
// "release" file names its version (JAVA_VERSION) and architecture (OS_ARCH).
//
// The runtimes are looked for where Linux keeps them: beside the Java home registered in the
// settings store (HKEY_LOCAL_MACHINE\SOFTWARE\JavaSoft\Java Runtime Environment, normally absent),
// beside $JAVA_HOME, and beside the runtime of every `java` on PATH (links resolved), so the
// folders next to /usr/lib/jvm/java-17-openjdk-amd64 are all seen.
#pragma once

#include <string>
#include <vector>

#include "launch/LauncherUtils.h"

namespace orvane {

struct JavaInstallation {
    std::string version;    // JAVA_VERSION of the release file; empty when unknown
    std::string javawPath;  // the runtime folder + "/bin/java"
    std::string bits;       // "64", "32" or empty
};

// "64" for x86_64, amd64 and aarch64, "32" for i386, i586, i686 and x86, else empty.
std::string BitsOfArch(const std::string& osArch);
// The JAVA_VERSION and OS_ARCH values of a runtime folder's release file (empty when missing).
std::string ReleaseValue(const std::string& runtimeFolder, const std::string& key);

}  // namespace orvane
