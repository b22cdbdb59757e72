#include <qstring.h>
#include <tests/support/TempDir.h>
#include <string>
