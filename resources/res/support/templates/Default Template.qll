
<root>
<Version platform="Mac" version="1.0" product="Quillet Light"/>
<Misc backgroundcolor="FFFFFF" HTMLprefs="T&#x9;F&#x9;T&#x9;F&#x9;" toolbar="OFF&#x9;0" windowinfo="40&#x9;60&#x9;0&#x9;0&#x9;150&#x9;-1" savesectionrange=""/>
<PrintPrefs>72	72	72	72	0	1.2	T	T	T<PageSetupString></PageSetupString></PrintPrefs>
<SectionData>
<Section b64="T" name="VW50aXRsZWQ=" cursorStart="0" cursorEnd="0" cursorScroll="0" contentType="text" bgColor="000000">
</Section></SectionData>
<InfoStats><Info/></InfoStats></root>