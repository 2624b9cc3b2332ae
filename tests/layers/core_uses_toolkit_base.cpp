// Core may use the Qt-free toolkit base: this builds.
#include "toolkit/errors.h"
