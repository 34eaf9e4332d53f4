// Stand-in texture libraries: with FAKE_LEVEL2 the level-1 set and GetTextureDataEx (no level 3),
// without it the level-1 set lacking GetTextureData.
#define F(n) extern "C" __attribute__((visibility("default"))) int n() { return 0; }
F(OpenKTB) F(CloseKTB) F(CountTags) F(GetClass) F(GetKind) F(GetName) F(SearchTag)
F(SearchAttributeTag) F(GetData) F(GetAttributeData)
#ifdef FAKE_LEVEL2
F(GetTextureData) F(GetTextureDataEx)
#endif
