// Declares generated, a parameterless function returning int, loosely spaced.
int  generated( ) ;
