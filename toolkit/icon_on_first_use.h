// An icon whose pictures are made the first time anything asks for one of them: the menus'
// images and the window icon are painted by code, and a start that shows none of them (or a
// few) need not paint them all. Once made, the icon answers as the icon the function gives.
#pragma once

#include <QIcon>
#include <functional>

namespace toolkit {

QIcon iconOnFirstUse(std::function<QIcon()> make);

}  // namespace toolkit
