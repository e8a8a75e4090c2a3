#include "services/ScreenBanner.h"
