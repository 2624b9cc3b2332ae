// The pixel maps of the menu images that are drawn letter by letter (letters in pixel_art.h),
// 16 rows of 16 letters each.
#pragma once

#include <QStringList>

namespace life::art {

QStringList newMap();         // an empty field with a spark
QStringList openMap();        // a folder with a field of cells in it
QStringList saveMap();        // a disk
QStringList stopMap();        // aborting a run
QStringList infoMap();        // i
QStringList startMap();       // play
QStringList exitMap();        // leaving through a door
QStringList forwardMap();     // an arrow to the right
QStringList helpMap();        // ?
QStringList randomPageMap();  // a page of randomly set cells
QStringList slidersMap();     // parameter sliders on the field
QStringList stepMap();        // one step

}  // namespace life::art
