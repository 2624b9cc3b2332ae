// The program's start after its command line: the application (its style making its standard
// icons on first use, Qt's thread pool held to one thread until the first frame), Qt's German
// translation for the toolkit's own dialogs, the settings a first start of an installed program
// is given, the five windows (all but the main window built on first use), the main window
// shown, the message loop until it closes. main() runs it; the start benchmark runs it with a
// hook that ends the loop once the first frame is painted.
#pragma once

#include <functional>
#include <string>

namespace life {

class TLife;

// started is called once the main window was shown, before the message loop begins.
int runProgram(int& argc, char** argv, const std::string& patternFile,
               const std::function<void(TLife& window)>& started = {});

}  // namespace life
