#pragma once
// The program's own pointer pictures, by their resource number: 101 hand, 104 drop,
// 105 four-headed arrow, 106 cross hair, each 32 x 32 pixels with its hot spot.
#include <QCursor>

class PointerPicture {
public:
    // The pointer of that number; raises 326 when the program has none.
    static QCursor Cursor(int number);
};
