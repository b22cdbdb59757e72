#include "platform/files/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares its function in the current namespace, so it runs at file scope.
static void RegisterResources()
{
    Q_INIT_RESOURCE(korvel_resources);
}

void InitializeResources()
{
    static const bool registered = (RegisterResources(), true);
    (void)registered;
}
