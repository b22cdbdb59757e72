#include "platform/Codec.h"
#include "core/CVector.h"

#include <QString>
#include <libxml/parser.h>
#include <zlib.h>
#include <fnmatch.h>
