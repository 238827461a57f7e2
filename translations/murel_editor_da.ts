<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="da">
<context>
    <name>murel::AtomicFile</name>
    <message>
        <source>Unable to write to %1
%2</source>
        <translation>Kan ikke skrive til %1
%2</translation>
    </message>
</context>
<context>
    <name>murel::DataFile</name>
    <message>
        <source>Cannot open file %1</source>
        <translation>Kan ikke åbne filen %1</translation>
    </message>
</context>
<context>
    <name>murel::LayoutLimits</name>
    <message>
        <source>The layout nests objects deeper than %1 levels; these records are left out: %2.</source>
        <translation>Layoutet lægger objekter dybere end %1 niveauer inden i hinanden; disse poster er udeladt: %2.</translation>
    </message>
    <message>
        <source>The layout nests objects deeper than %1 levels; these records are left out: %2 and %3 more.</source>
        <translation>Layoutet lægger objekter dybere end %1 niveauer inden i hinanden; disse poster er udeladt: %2 og %3 til.</translation>
    </message>
    <message>
        <source>The layout holds more than %1 objects to build.</source>
        <translation>Layoutet indeholder mere end %1 objekter at bygge.</translation>
    </message>
</context>
<context>
    <name>murel::Text</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; er ikke et gyldigt heltal</translation>
    </message>
</context>
<context>
    <name>murel::platform::PageOrder</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Listeindeks uden for grænserne (%1)</translation>
    </message>
    <message>
        <source>%1 is an invalid PageIndex value.  PageIndex must be between 0 and %2</source>
        <translation>%1 er en ugyldig PageIndex-værdi.  PageIndex skal være mellem 0 og %2</translation>
    </message>
</context>
<context>
    <name>murel::platform::Pictures</name>
    <message>
        <source>Metafile is not valid</source>
        <translation>Metafilen er ugyldig</translation>
    </message>
    <message>
        <source>JPEG error #%1</source>
        <translation>JPEG-fejl #%1</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>Bitmapbilledet er ugyldigt</translation>
    </message>
</context>
</TS>
