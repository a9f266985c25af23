#include "pollcycle.h"

#include "controllerlink.h"

bool Poll_next(ControllerLink &link)
{
    Q_UNUSED(link);
    return false;
}
