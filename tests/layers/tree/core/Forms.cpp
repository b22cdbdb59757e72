%:include "model/CMap.h"
# /* a comment */ include <QtCore/qfile.h>
#include \
    "board/Board.h"
/* a note */ #include <zconf.h>
#include_next <string>
#import <QDir>
#define PICTURE_HEADER <QImage>
#include PICTURE_HEADER
/* an include
   kept for later */ #include "ui/Window.h"
	#	include<gif_lib.h>
// #include <QFile>
/* #include <QFile> */
#include <vector> // */
#include <cstdint> /* the widths */
#include <libxml2/libxml/parser.h> // */
