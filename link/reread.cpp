#include "reread.h"

#include "controllerlink.h"

void ReadPara_setflg(ControllerLink &link)
{
    Q_UNUSED(link);
}
