// The application's style, with its standard icons made when first asked for a picture. Qt's
// styles read those icons from image files, and the first read loads every image-format
// plugin (and the libraries behind them): the menu bar asks for its extension button's icon
// when it is created, which cost about a twentieth of the program's start, though the button
// shows only in a window too narrow for the menu. Everything else is the style's own.
#pragma once

namespace toolkit {

// Replaces the application's style with a proxy of the same style (made by its name) that makes
// the icons on first use; the proxy's own name is empty, its base style's is the old one.
// Called once, after the application object and before any widget.
void makeStandardIconsOnFirstUse();

}  // namespace toolkit
