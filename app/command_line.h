// The program's command line, read before the application object exists, so --help and
// --version answer without a display. The program's own options are -h/--help and --version;
// the options Qt's application object knows (-platform, -style, ...) are left to it, and any
// other option is refused. One other word names a pattern file that the program opens once its
// settings are loaded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace life {

struct CommandLineOutcome {
    bool startProgram = true;  // false: print the texts and end with exitCode
    int exitCode = 0;
    std::string standardOutput;
    std::string standardError;
    std::string patternFile;  // empty when none was named
};

CommandLineOutcome readCommandLine(const std::vector<std::string>& arguments,
                                   std::string_view version);

}  // namespace life
