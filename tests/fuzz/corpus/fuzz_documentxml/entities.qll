<?xml version="1.0"?>
<!DOCTYPE root [<!ENTITY x "<a b=''/>">]>
<root><Version product="Quillet Light" version="1.0"/>&x;&x;</root>
