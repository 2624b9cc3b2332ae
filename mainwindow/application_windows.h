// The program's five windows, created and linked as the program starts them: the main window
// TLife (the application's main window), the parameter dialog, the rules box, the info box and
// the author box. Only the main window is shown; the others are shown modally on demand and
// live as long as this set. The four are built on first use: building them cost about a
// quarter of the CPU up to the first painted frame, and nothing of them shows before they open.
// The settings are loaded at the main window's first activation without the parameter dialog
// (settings/parameter_settings.h); the dialog is built by its first command, or by the saving
// of the settings at the end, and a help box by its command. Asking for one here builds it
// too. Used by main() and by the end-to-end tests.
#pragma once

#include <memory>

#include "toolkit/built_on_first_use.h"

namespace life {

class TLife;
class TParameterDialog;
class ParameterSettings;
class TRegelnBox;
class TInfoBox;
class TAutor;

struct ApplicationWindows {
    ApplicationWindows();
    ~ApplicationWindows();
    ApplicationWindows(const ApplicationWindows&) = delete;
    ApplicationWindows& operator=(const ApplicationWindows&) = delete;

    bool readied;  // for memory running short: see toolkit/memory_reserve.h
    // Destroyed in the reverse order: the dialogs before the window that links them.
    std::unique_ptr<TLife> life;
    // The parameter dialog's settings until it is built; loaded at the first activation.
    std::unique_ptr<ParameterSettings> startSettings;
    toolkit::BuiltOnFirstUse<TParameterDialog> parameterDialog;
    toolkit::BuiltOnFirstUse<TRegelnBox> regelnBox;
    toolkit::BuiltOnFirstUse<TInfoBox> infoBox;
    toolkit::BuiltOnFirstUse<TAutor> autor;
};

}  // namespace life
