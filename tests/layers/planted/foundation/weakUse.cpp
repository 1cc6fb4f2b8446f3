// A weak reference to a function of store: null where store is not linked
// in, a call of store's function where it is.
[[gnu::weak]] int storeTotal();

int weakTotal() { return storeTotal ? storeTotal() : 0; }
