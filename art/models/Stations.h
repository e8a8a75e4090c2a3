// The places on a route and what stands around them: the bus stop (shelter, named sign, painted
// bay), the kerbside fuel station (canopy, pumps), the car wash (gantry, brushes, the tub its
// water splashes into), mud puddles, soap foam, and the ambient props (a police car with its
// two siren lamps, a pram, a turning sign). Each is made standing on the origin, its front or
// road side towards +Z unless it says otherwise.
#pragma once

#include <string>

#include "art/models/MeshBuilder.h"

namespace art {

struct ShelterModel {
  Mesh frame;  // posts, roof, bench, advert panel
  Mesh glass;  // back and side panes, drawn see-through
  Mesh light;  // the advert's faces and a lamp under the roof, lit after dark
};
// 3.5 m long (along X), 1.5 m deep, 2.5 m high, open to +Z.
ShelterModel BusShelter();
// The stop's sign on its 2.5 m pole: BUS STOP and the stop's name, read from both sides.
Mesh StopSign(const std::string& name);
// A stop name for a place, from the town's street names.
std::string StopName(std::uint32_t seed);

struct FuelStationModel {
  Mesh canopy;  // columns at the back (z < 0), roof reaching forward over the lane
  Mesh pumps;
  Mesh light;    // lamps under the canopy's roof, lit after dark
  Mesh screens;  // the pumps' screens, lit after dark
};
FuelStationModel FuelStation(float reach);

struct WashModel {
  Mesh gantry;  // two posts `span` apart across X and a beam with its sign
  Mesh brush;   // one upright brush, spun about its own vertical axis
  Mesh tub;     // a shallow basin of water on the floor, shown with the splash
};
WashModel CarWash(float span);

Mesh MudPuddle(std::uint32_t seed, float sizeX, float sizeZ);
Mesh SoapFoam(std::uint32_t seed, float sizeX, float sizeZ);

struct PoliceCarModel {
  Mesh body;
  Mesh redLamp, blueLamp;  // on the roof bar, lit in turn
};
PoliceCarModel PoliceCar();
Mesh Pram();
// A cube sign that turns on the fuel station's roof.
Mesh TurningSign(const std::string& word, Color face);

}  // namespace art
