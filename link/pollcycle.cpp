#include "pollcycle.h"

#include "controllerlink.h"

void Poll_next(ControllerLink &link)
{
    Q_UNUSED(link);
}
