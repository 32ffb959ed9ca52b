// Must not compile: the bot reads the screen, never the save records.
#include "data/model_all_data.h"
