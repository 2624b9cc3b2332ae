#include "mainwindow/application_windows.h"

#include "help/autor.h"
#include "help/info_box.h"
#include "help/regeln_box.h"
#include "mainwindow/life_window.h"
#include "settings/parameter_dialog.h"
#include "settings/parameter_settings.h"
#include "toolkit/memory_reserve.h"

namespace life {

namespace {

// Runs before the windows are built, which is before anything can run short.
bool readiedForShortMemory() {
    toolkit::prepareForShortMemory();
    return true;
}

}  // namespace

ApplicationWindows::ApplicationWindows()
    : readied(readiedForShortMemory()),
      life(std::make_unique<TLife>()),
      startSettings(std::make_unique<ParameterSettings>(life->ParameterHost())),
      parameterDialog([this] {
          auto dialog = std::make_unique<TParameterDialog>(life->ParameterHost(), *startSettings);
          life->ParameterDialogBuilt(*dialog);
          return dialog;
      }),
      regelnBox([] { return std::make_unique<TRegelnBox>(); }),
      infoBox([this] {
          return std::make_unique<TInfoBox>(
              std::function<TAutor*()>([this] { return autor.get(); }));
      }),
      autor([] { return std::make_unique<TAutor>(); }) {
    life->LinkStartSettings(startSettings.get());
    life->LinkWindows([this] { return parameterDialog.get(); }, [this] { return regelnBox.get(); },
                      [this] { return infoBox.get(); });
}

ApplicationWindows::~ApplicationWindows() = default;

}  // namespace life
