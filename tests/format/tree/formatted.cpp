// Declares formatted, a parameterless function returning int, compactly spaced.
int formatted();
