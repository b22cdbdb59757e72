/* Declares bad, a parameterless function returning int, loosely spaced. */
int  bad( ) ;
