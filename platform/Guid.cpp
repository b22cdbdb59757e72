/*
 * Makes a new random UUID as 32 upper-case hex digits, without dashes.
 */
#include "platform/Guid.h"

#include <QUuid>

std::string Guid::NewHex()
{
    return QUuid::createUuid().toString(QUuid::Id128).toUpper().toStdString();
}
