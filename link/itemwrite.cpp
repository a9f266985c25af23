#include "itemwrite.h"

#include "controllerlink.h"

void Item_write(ControllerLink &link)
{
    Q_UNUSED(link);
}
