// Core must not reach the widgets of the toolkit.
#include "toolkit/controls.h"
