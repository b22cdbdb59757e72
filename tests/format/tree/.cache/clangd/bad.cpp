// Declares cached, a parameterless function returning int, loosely spaced.
int  cached( ) ;
