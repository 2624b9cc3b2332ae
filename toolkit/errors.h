// The error kinds of the toolkit layer, each carrying the German text the user sees in the
// error box. Any of them escaping a handler abandons that handler (see guard.h); the work the
// handler did before the error is kept. Qt-free, so the core and the file codecs raise them too.
#pragma once

#include <stdexcept>
#include <string>

namespace toolkit {

class ToolkitError : public std::runtime_error {
public:
    explicit ToolkitError(const std::string& message) : std::runtime_error(message) {}
};

// An index or value outside its declared range.
class RangeError : public ToolkitError {
public:
    RangeError() : ToolkitError("Fehler bei Bereichsprüfung") {}
};

class IntOverflowError : public ToolkitError {
public:
    IntOverflowError() : ToolkitError("Integerüberlauf") {}
};

class DivByZeroError : public ToolkitError {
public:
    DivByZeroError() : ToolkitError("Division durch Null") {}
};

// A text that was to be read as an integer and is not one.
class ConvertError : public ToolkitError {
public:
    explicit ConvertError(const std::string& text)
        : ToolkitError("'" + text + "' ist kein gültiger Integerwert") {}
};

// A list index past the end of a list; the text names the largest valid index.
class ListIndexError : public ToolkitError {
public:
    explicit ListIndexError(long long index)
        : ToolkitError("Listenindex überschreitet das Maximum (" + std::to_string(index) + ")") {}
};

// A file that cannot be opened for reading; reason is the system's German explanation.
class FileOpenError : public ToolkitError {
public:
    FileOpenError(const std::string& fileName, const std::string& reason)
        : ToolkitError("Datei " + fileName + " kann nicht geöffnet werden. " + reason) {}
};

// A file that cannot be created or written.
class FileCreateError : public ToolkitError {
public:
    FileCreateError(const std::string& fileName, const std::string& reason)
        : ToolkitError("Datei " + fileName + " kann nicht erstellt werden. " + reason) {}
};

// Memory that was asked for in one piece and cannot be had.
class OutOfMemoryError : public ToolkitError {
public:
    OutOfMemoryError() : ToolkitError("Zu wenig Arbeitsspeicher") {}
};

// The German explanation of a system error number, as the file errors append it.
std::string systemErrorText(int errorNumber);

}  // namespace toolkit
