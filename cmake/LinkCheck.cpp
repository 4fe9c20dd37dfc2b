// Linked with one whole library: the link succeeds only when everything the
// library uses comes from the libraries it declares.
int main() { return 0; }
