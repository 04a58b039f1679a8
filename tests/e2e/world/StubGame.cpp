/*
 * Builds and reads the stub game. CompileStubClasses fills the Java template kStubBody once per
 * class name and writes each source to its own folder under folder/src. It then compiles them all
 * in one javac run from the JDK that JdkHome finds, and reads each class file back as bytes. When
 * the stub runs, it writes tab-separated key/value lines to a report file, and ReadStubGameReport
 * parses them back into a StubGameReport. Replace and Split serve both directions: Replace fills
 * placeholders and turns dotted names into paths, and Split cuts PATH, report lines and the class
 * path.
 */
#include "e2e/world/StubGame.h"

#include <cstdlib>
#include <filesystem>

#include "platform/fs/Files.h"
#include "platform/process/Process.h"

namespace orvane::testing {
namespace {

// One line per fact, "key\tvalue"; nothing the JVM hands a game holds a tab or a line break.
constexpr const char* kStubBody = R"JAVA(
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.Arrays;

public class @CLASS@ {
    public static void main(String[] args) throws Exception {
        String out = System.getenv("@VARIABLE@");
        if (out == null || out.isEmpty()) out = "stub-game.txt";
        StringBuilder text = new StringBuilder();
        text.append("main\t").append(@CLASS@.class.getName()).append('\n');
        for (String a : args) text.append("arg\t").append(a).append('\n');
        text.append("classpath\t").append(System.getProperty("java.class.path")).append('\n');
        String natives = System.getProperty("java.library.path");
        text.append("librarypath\t").append(natives).append('\n');
        text.append("cwd\t").append(System.getProperty("user.dir")).append('\n');
        String[] names = new File(natives).list();
        if (names != null) {
            Arrays.sort(names);
            for (String name : names) text.append("native\t").append(name).append('\n');
        }
        Path target = Paths.get(out);
        Path part = Paths.get(out + ".part");
        Files.write(part, text.toString().getBytes(StandardCharsets.UTF_8));
        Files.move(part, target, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        long end = System.currentTimeMillis() + 120000;
        while (Files.exists(target) && System.currentTimeMillis() < end) Thread.sleep(50);
    }
}
)JAVA";

// Replaces every occurrence of `from`, resuming the search after the inserted text so that a `to`
// that contains `from` is not scanned again; Replace("a.b.c", ".", "/") gives "a/b/c".
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Always returns at least one part and keeps empty ones: Split("a::b", ':') gives "a", "", "b",
// and Split("", ':') gives a single empty string.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// A folder counts as a JDK home only when both the launcher and the compiler are regular files
// under its bin; an empty home is rejected before any path is built.
bool HasJdk(const std::string& home) {
    return !home.empty() && files::IsRegularFile(home + "/bin/java") &&
           files::IsRegularFile(home + "/bin/javac");
}

}  // namespace

std::string StubClass::EntryName() const {
    return Replace(name, ".", "/") + ".class";
}

std::string JdkHome() {
    // JAVA_HOME is used only when it really holds a JDK; otherwise the PATH folders are tried in
    // order and the first that yields a JDK wins.
    if (const char* home = std::getenv("JAVA_HOME"); home && HasJdk(home)) return home;
    const char* path = std::getenv("PATH");
    // Without a PATH variable, only /usr/bin is searched.
    for (const std::string& folder : Split(path ? path : "/usr/bin", ':')) {
        std::error_code ec;
        // canonical resolves symlinks, so a javac reached through a link leads to the real file;
        // two parent_path steps then go from home/bin/javac to home.
        const auto javac = std::filesystem::canonical(folder + "/javac", ec);
        // A folder with no javac, or a dangling link, sets ec and is skipped rather than throwing.
        if (ec) continue;
        const std::string home = javac.parent_path().parent_path().string();
        if (HasJdk(home)) return home;
    }
    return {};
}

std::optional<std::vector<StubClass>> CompileStubClasses(const std::vector<std::string>& names,
                                                         const std::string& folder, std::string* error) {
    const std::string home = JdkHome();
    if (home.empty()) {
        if (error) *error = "no JDK (bin/java and bin/javac) under JAVA_HOME or on the PATH";
        return std::nullopt;
    }
    const std::string sources = files::JoinPath(folder, "src");
    const std::string classes = files::JoinPath(folder, "classes");
    // Only the class output folder is made here; each source's folder is made as that source is
    // written.
    files::CreateFolders(classes);
    // One javac run compiles every source; the source paths are appended to argv in the loop
    // below, and javac's error output is discarded.
    process::StartOptions options{.argv = {home + "/bin/javac", "-nowarn", "-d", classes},
                                  .error = process::Stream::kNull};
    for (const std::string& name : names) {
        // For "a.b.Main" the simple name is "Main" and the package line is "package a.b;". For a
        // name with no dot, npos + 1 wraps to 0, so the whole name is the class name and no
        // package line is added.
        const std::size_t dot = name.rfind('.');
        const std::string simple = name.substr(dot + 1);
        std::string source =
            Replace(Replace(kStubBody, "@CLASS@", simple), "@VARIABLE@", kStubReportVariable);
        if (dot != std::string::npos) source = "package " + name.substr(0, dot) + ";\n" + source;
        // Sources live in folders named after the full name with dots turned into underscores, so
        // classes sharing a simple name such as Main get separate files: "a.b.Main" goes to
        // src/a_b_Main/Main.java.
        const std::string file = files::JoinPath(sources, Replace(name, ".", "_") + "/" + simple + ".java");
        files::CreateFolders(files::ParentFolder(file));
        if (!files::WriteFileAtomic(file, source)) {
            if (error) *error = "cannot write " + file;
            return std::nullopt;
        }
        options.argv.push_back(file);
    }
    auto javac = process::Process::Start(options, error);
    if (!javac) return std::nullopt;
    // javac takes a second or two; a minute means it hangs.
    if (!javac->WaitFor(std::chrono::minutes(1)) || javac->ExitCode() != 0) {
        if (error) *error = "javac failed";
        return std::nullopt;
    }
    // javac places each class under classes/ by its package path, which EntryName gives. Reading
    // it back both checks that the class exists and captures the bytes the jars will hold; results
    // follow the order of `names`.
    std::vector<StubClass> compiled;
    for (const std::string& name : names) {
        StubClass stub{.name = name, .classFile = {}, .bytes = {}};
        stub.classFile = files::JoinPath(classes, stub.EntryName());
        auto bytes = files::ReadFile(stub.classFile);
        if (!bytes) {
            if (error) *error = "javac wrote no " + stub.classFile;
            return std::nullopt;
        }
        stub.bytes = std::move(*bytes);
        compiled.push_back(std::move(stub));
    }
    return compiled;
}

// Only the first match counts, and an option that is the last argument has no value: with {"--a",
// "x", "--a"}, ArgumentAfter("--a") gives "x".
std::string StubGameReport::ArgumentAfter(const std::string& option) const {
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i] == option) return arguments[i + 1];
    return {};
}

std::optional<StubGameReport> ReadStubGameReport(const std::string& file) {
    auto text = files::ReadFile(file);
    // A missing or empty file means the stub has not written its report yet. The stub renames a
    // finished .part file into place, so a file that is present is complete.
    if (!text || text->empty()) return std::nullopt;
    StubGameReport report;
    for (const std::string& line : Split(*text, '\n')) {
        // The trailing newline leaves an empty last part, which is skipped here.
        if (line.empty()) continue;
        const std::size_t tab = line.find('\t');
        // A single line without a tab makes the whole report unreadable, rather than leaving it
        // partly filled.
        if (tab == std::string::npos) return std::nullopt;
        const std::string key = line.substr(0, tab);
        std::string value = line.substr(tab + 1);
        // Keys other than these six are ignored.
        if (key == "main") {
            report.mainClass = std::move(value);
        } else if (key == "arg") {
            report.arguments.push_back(std::move(value));
        } else if (key == "classpath") {
            // The class path is split on ':', the separator java.class.path uses on Unix-like
            // systems. The library path stays one string because the stub lists the files of it as
            // a single folder.
            report.classPath = Split(value, ':');
        } else if (key == "librarypath") {
            report.libraryPath = std::move(value);
        } else if (key == "cwd") {
            report.workingFolder = std::move(value);
        } else if (key == "native") {
            report.nativeFiles.push_back(std::move(value));
        }
    }
    // Text with no main line is not taken as a report.
    if (report.mainClass.empty()) return std::nullopt;
    return report;
}

}  // namespace orvane::testing
