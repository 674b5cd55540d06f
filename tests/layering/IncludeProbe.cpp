// Includes the one header that its probe names: whether it compiles shows what the probe's
// libraries let it see.
#include LAYERING_PROBE_HEADER
