
<root>
<Version platform="Mac" version="1.0" product="Quillet Light"/>
<Misc backgroundcolor="FFFFFF" HTMLprefs="T&#x9;F&#x9;T&#x9;F&#x9;" toolbar="OFF&#x9;0" windowinfo="40&#x9;60&#x9;700&#x9;500&#x9;150&#x9;0" savesectionrange=""/>
<PrintPrefs>72	72	72	72	0	1.2	T	T	T<PageSetupString></PageSetupString></PrintPrefs>
<SectionData>
<Section b64="T" name="UmVhZCBNZSBGaXJzdA==" cursorStart="0" cursorEnd="0" cursorScroll="0" contentType="text" bgColor="000000">PEM+VGhlIEdyZWF0IEFtZXJpY2FuIE5vdmVsDTxDPmEgc2FtcGxlIGRvY3VtZW50DQ1FYWNoIGVudHJ5IGluIHRoZSBsaXN0IG9uIHRoZSBsZWZ0IGlzIGEgc2VjdGlvbjogYSBjaGFwdGVyLCBhIHNjZW5lLCBhIHBhZ2Ugb2Ygbm90ZXMuIENsaWNrIG9uZSB0byB3cml0ZSBpbiBpdDsgdGhlIHByb2dyYW0gcmVtZW1iZXJzIHdoZXJlIHlvdSB3ZXJlIGluIGV2ZXJ5IHNlY3Rpb24uDQ1Db2RlcyBpbiBhbmdsZSBicmFja2V0cyBtYXJrIHBsYWNlcyBpbiB0aGUgdGV4dC4gPGJvb2ttYXJrIENvZGVzPlRoaXMgbGluZSBjYXJyaWVzIGEgYm9va21hcmssIGFuZCB0aGUgbmV4dCBvbmUgYSBsaW5rIHlvdSBjYW4gZm9sbG93OiA8bGluayBDaGFwdGVyIE9uZT4uDQ1UcnkgdGhlIGdsb3NzYXJ5OiB0eXBlIHRnYW4gZm9sbG93ZWQgYnkgYSBibGFuaywgYW5kIGl0IGdyb3dzIGludG8gdGhlIGJvb2sncyB0aXRsZS4NDTxOPlByaW50aW5nIHN0YXJ0cyBhIG5ldyBwYWdlIHdoZXJlIGEgcGFnZS1icmVhayBjb2RlIHN0YW5kcyBhdCB0aGUgc3RhcnQgb2YgYSBsaW5lLg==
</Section>
<Section b64="T" name="Q2hhcHRlciBPbmU=" cursorStart="0" cursorEnd="0" cursorScroll="0" contentType="text" bgColor="000000">PGJvb2ttYXJrIE9wZW5pbmc+VGhlIHJhaW4gaGFkIGJlZW4gZmFsbGluZyBvbiBNYXBsZSBTdHJlZXQgc2luY2UgVHVlc2RheSwgYW5kIEFkYSBoYWQgc3RvcHBlZCBwcmV0ZW5kaW5nIHNoZSB3b3VsZCBmaW5pc2ggdGhlIGJvb2sgYnkgc3ByaW5nLg0NU2hlIG9wZW5lZCB0aGUgbm90ZWJvb2sgYW55d2F5LiBUaGUgZmlyc3QgbGluZSB3YXMgc3RpbGwgdGhlIGZpcnN0IGxpbmUuDQ08aW5zZXJ0IEVwaWdyYXBoPg==
</Section>
<Section b64="T" name="Q2hhcHRlciBUd28=" cursorStart="0" cursorEnd="0" cursorScroll="0" contentType="text" bgColor="000000">QnkgdGhlIHRpbWUgdGhlIGxldHRlciBjYW1lLCB0aGUga2l0Y2hlbiB0YWJsZSB3YXMgY292ZXJlZCBpbiBpbmRleCBjYXJkcywgZWFjaCBvbmUgYSBzY2VuZSBzaGUgaGFkIHByb21pc2VkIGhlcnNlbGYgc2hlIHdvdWxkIHdyaXRlLg0NU2VlIHRoZSA8bGluayBDaGFyYWN0ZXJzPiBub3RlcyBiZWZvcmUgZ29pbmcgb24sIGFuZCBqdW1wIGJhY2sgdG8gPGxpbmsgT3BlbmluZz4u
</Section>
<Section b64="T" name="RXBpZ3JhcGg=" cursorStart="0" cursorEnd="0" cursorScroll="0" contentType="text" bgColor="000000">PEM+IkV2ZXJ5IGJvb2sgYmVnaW5zIGFzIGEgcHJvbWlzZS4i
</Section>
<Section b64="T" name="Q2hhcmFjdGVycw==" cursorStart="0" cursorEnd="0" cursorScroll="0" contentType="text" bgColor="000000">QWRhIExpbmRxdmlzdDogYSB0ZWFjaGVyIHdobyB3cml0ZXMgYXQgbmlnaHQuDVRvbSBCZWNrOiBoZXIgbmVpZ2hib3VyLCB3aG8gcmVhZHMgZXZlcnl0aGluZyBzaGUgbGVhdmVzIG9uIHRoZSBwb3JjaC4NPGJvb2ttYXJrIE1pbm9yIGNoYXJhY3RlcnM+VGhlIG1haWwgY2FycmllciwgdGhlIGRvZyBuZXh0IGRvb3IsIHRoZSByYWluLg==
</Section>
<Section b64="T" name="Tm90ZXM=" cursorStart="0" cursorEnd="0" cursorScroll="0" contentType="text" bgColor="000000">VGhpbmdzIHRvIGZpeDoNCS0gdGhlIGxldHRlciBhcnJpdmVzIHRvbyBlYXJseQ0JLSBUb20gbmVlZHMgYSByZWFzb24gdG8gc3RheQ==
</Section></SectionData>
<InfoStats><Info/><Info/><Info/><Info/><Info/><Info/></InfoStats></root>