/*
 * Looks up the measuring range and the implied decimal of an input type.
 */
#include "siminputtype.h"

namespace {

struct Range
{
    int max;
    int min;
};

// Indexed by input type, maximum first. Values are raw: type 1 has one implied decimal, so 4000
// means 400.0.
const Range sensorRanges[30] = {
    {1370, -200}, {4000, -1999}, {1000, -200}, {1760, 0},    {1760, 0},
    {1820, 0},    {800, -200},   {4000, -1999}, {1300, -200}, {1390, 0},
    {2315, 0},    {8500, -1999}, {5000, -1999}, {850, -200},  {500, -200},
    {2500, -320}, {7500, -1999}, {1800, -320},  {3200, 0},    {3200, 0},
    {3300, 0},    {1500, -320},  {7500, -1999}, {2300, -320}, {2500, 0},
    {4200, 0},    {9999, -1999}, {9000, -1999}, {1500, -300}, {900, -300}};

} // namespace

bool SimInputType::isTenths(int type)
{
    switch (type) {
    case 1: case 7: case 11: case 12: case 16: case 22: case 26: case 27:
        return true;
    default:
        return false;
    }
}

int SimInputType::rangeMax(int type)
{
    // Types outside the table, negative ones included, get the DC limit instead of an
    // out-of-bounds read.
    return type >= 0 && type < 30 ? sensorRanges[type].max : 9999;
}

int SimInputType::rangeMin(int type)
{
    return type >= 0 && type < 30 ? sensorRanges[type].min : -1999;
}
