// The pattern codecs must not reach the Open and Save commands (Qt).
#include "patterns/pattern_commands.h"
