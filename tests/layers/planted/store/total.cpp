// Where this object is linked in, foundation's weakTotal returns 7, not 0.
int storeTotal() { return 7; }
