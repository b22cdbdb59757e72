#include "platform/CustomResource.h"

#include <QFile>

// The resources live in a static library: naming the initializer links them in.
static void InitializeResources()
{
    Q_INIT_RESOURCE(korvel_resources);
}

std::optional<std::string> CustomResource::Read(int number)
{
    InitializeResources();
    QFile resource(QStringLiteral(":/custom/%1").arg(number));
    if (!resource.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return resource.readAll().toStdString();
}
