// The program each layer library is linked into whole, beside nothing but what its own link
// line names: a symbol that the library uses and none of them defines fails the link.
int main()
{
    return 0;
}
