/*
 * Calls InitializeResources before each read, then reads ":/custom/<number>" whole; a resource
 * that does not open gives nothing.
 */
#include "platform/files/CustomResource.h"

#include "platform/files/Resources.h"

#include <QFile>

std::optional<std::string> CustomResource::Read(int number)
{
    InitializeResources();
    QFile resource(QStringLiteral(":/custom/%1").arg(number));
    if (!resource.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return resource.readAll().toStdString();
}
