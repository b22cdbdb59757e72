// Declares bad, a parameterless int function, with spaces around its parentheses.
int  bad( ) ;
