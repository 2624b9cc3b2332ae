// The toolkit must not reach the program's windows.
#include "mainwindow/life_window.h"
