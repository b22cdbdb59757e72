#include "platform/XmlDocumentType.h"

#include "platform/TextCodec.h"

#include <QFile>

#include <string_view>

// The resources live in a static library: naming the initializer links them in.
static void InitializeResources()
{
    Q_INIT_RESOURCE(korvel_resources);
}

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
