#include "platform/XmlDocumentType.h"

#include "platform/Resources.h"
#include "platform/TextCodec.h"

#include <QFile>

#include <string_view>

std::string XmlDocumentType::Load(int resourceId)
{
    InitializeResources();
    QFile resource(QStringLiteral(":/custom/%1").arg(resourceId));
    if (!resource.open(QIODevice::ReadOnly)) {
        return "";
    }
    const QByteArray bytes = resource.readAll();
    std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    text = text.substr(0, text.find('\0'));
    return TextCodec::FromAnsi(text);
}
