// Core must not reach a layer above it.
#include "patterns/l_format.h"
