#include "city/CityRoute.h"
