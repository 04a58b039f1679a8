// The stand-in for the game: small Java classes, compiled by the real JDK, that write what the
// Java VM handed them (main class, arguments, class path, library path, working folder and the
// files of the natives folder) to a report file and then keep running until the report is taken,
// so that a launch sees a game that started and stays up.
//
// The report goes to the file named by ORVANE_STUB_GAME_OUT (inherited from whoever started the
// launcher), else "stub-game.txt" in the working folder. It appears whole (written under another
// name, then renamed). The game ends when the report is removed, or after two minutes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvane::testing {

inline constexpr const char* kStubReportVariable = "ORVANE_STUB_GAME_OUT";

// The folder of a JDK that has bin/java and bin/javac: $JAVA_HOME, else the one `javac` on the
// PATH belongs to. Empty when there is none.
std::string JdkHome();

// A main class of the stub: the same body under another name, so that each version kind starts
// its own class from its own jar.
struct StubClass {
    std::string name;  // "net.minecraft.client.main.Main"
    std::string classFile;
    std::string bytes;              // the compiled class
    std::string EntryName() const;  // "net/minecraft/client/main/Main.class"
};

// Compiles one stub class per name with the JDK's javac in `folder`. nullopt (and `error` set)
// when the JDK is missing or javac fails.
std::optional<std::vector<StubClass>> CompileStubClasses(const std::vector<std::string>& names,
                                                         const std::string& folder, std::string* error);

struct StubGameReport {
    std::string mainClass;
    std::vector<std::string> arguments;
    std::vector<std::string> classPath;  // the entries of java.class.path
    std::string libraryPath;             // java.library.path
    std::string workingFolder;
    std::vector<std::string> nativeFiles;  // file names in the library path's folder, sorted

    // The value after `option` in the arguments ("" when it is not there).
    std::string ArgumentAfter(const std::string& option) const;
};

// The report in `file` once it is there (nullopt when it is not, or does not read as one).
std::optional<StubGameReport> ReadStubGameReport(const std::string& file);

}  // namespace orvane::testing
