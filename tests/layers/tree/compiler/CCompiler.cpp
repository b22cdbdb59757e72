#include "core/CZlib.h"
#include "platform/XmlDocument.h"
#include "model/CMap.h"
#include "tests/support/TempDir.h"
