// FiPeer: encodes XML text as Fast Infoset and decodes Fast Infoset to XML text with an independent Java implementation.

import com.sun.xml.fastinfoset.sax.SAXDocumentParser;
import com.sun.xml.fastinfoset.sax.SAXDocumentSerializer;
import java.io.BufferedInputStream;
import java.io.BufferedOutputStream;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.InputStream;
import java.io.OutputStream;
import java.io.OutputStreamWriter;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.xml.parsers.SAXParserFactory;
import org.jvnet.fastinfoset.EncodingAlgorithmIndexes;
import org.jvnet.fastinfoset.sax.EncodingAlgorithmAttributes;
import org.jvnet.fastinfoset.sax.PrimitiveTypeContentHandler;
import org.jvnet.fastinfoset.sax.helpers.EncodingAlgorithmAttributesImpl;
import org.xml.sax.Attributes;
import org.xml.sax.InputSource;
import org.xml.sax.SAXException;
import org.xml.sax.XMLReader;
import org.xml.sax.ext.LexicalHandler;
import org.xml.sax.helpers.DefaultHandler;

/**
 * The interoperability tests' peer.
 *
 * <pre>
 *   FiPeer encode in.xml out.fi [in.xml out.fi ...]
 *   FiPeer decode in.fi out.xml [in.fi out.xml ...]
 *   FiPeer dump in.fi out.txt [in.fi out.txt ...]
 *   FiPeer bench in.fi rounds
 * </pre>
 *
 * Dump writes a document's items one per line, each chunk on its own, so that chunk boundaries
 * and the exact values show: "(name" starts an element and ")" ends it; "@name=" and a value is
 * an attribute (in name order); a value is '"' and the text, or "#kind:" and the items, floating
 * items as the hexadecimal digits of their bits ("3fc00000"). In text, a backslash, a tab, a
 * line feed, a carriage return and other characters below U+0020 are written as a backslash
 * followed by a backslash, t, n, r, or x and two hexadecimal digits.
 *
 * Bench reads the document rounds times into a handler that keeps nothing, and writes its
 * infoset (recorded once, typed values as arrays) rounds times into memory, after as many rounds
 * of warm-up; it prints "read_seconds=... write_seconds=... written_octets=...", the seconds
 * being per round.
 *
 * Typed values: a text run or an attribute value of the form "#int:1 2 3" (also "#short:",
 * "#long:", "#boolean:", "#float:", "#double:", items separated by white space) is encoded with
 * that built-in encoding algorithm; decoding writes values encoded with a built-in algorithm in the
 * same form. Decoded text is compact and canonical: no declaration, attributes in name order,
 * empty elements as "&lt;a/&gt;", and &amp; &lt; &gt; (plus &quot; and white-space character
 * references in attributes) escaped. Comments and processing instructions pass through both ways.
 */
public final class FiPeer {
    private static final Pattern TYPED = Pattern.compile("#(short|int|long|boolean|float|double):(.*)", Pattern.DOTALL);

    public static void main(String[] args) {
        if (args.length == 3 && args[0].equals("bench")) {
            try {
                bench(args[1], Integer.parseInt(args[2]));
            } catch (Exception e) {
                System.err.println("FiPeer: " + e);
                System.exit(1);
            }
            return;
        }
        if (args.length < 3 || args.length % 2 != 1
                || !(args[0].equals("encode") || args[0].equals("decode") || args[0].equals("dump"))) {
            System.err.println("usage: FiPeer encode|decode|dump input output [input output ...] | FiPeer bench input rounds");
            System.exit(2);
        }
        try {
            for (int i = 1; i < args.length; i += 2) {
                if (args[0].equals("encode")) {
                    encode(args[i], args[i + 1]);
                } else if (args[0].equals("dump")) {
                    dump(args[i], args[i + 1]);
                } else {
                    decode(args[i], args[i + 1]);
                }
            }
        } catch (Exception e) {
            System.err.println("FiPeer: " + e);
            System.exit(1);
        }
    }

    private static void encode(String input, String output) throws Exception {
        SAXParserFactory factory = SAXParserFactory.newInstance();
        factory.setNamespaceAware(true);
        XMLReader reader = factory.newSAXParser().getXMLReader();
        try (InputStream in = new BufferedInputStream(new FileInputStream(input));
             OutputStream out = new BufferedOutputStream(new FileOutputStream(output))) {
            SAXDocumentSerializer serializer = new SAXDocumentSerializer();
            serializer.setOutputStream(out);
            Forwarder forwarder = new Forwarder(serializer);
            reader.setContentHandler(forwarder);
            reader.setProperty("http://xml.org/sax/properties/lexical-handler", forwarder);
            reader.parse(new InputSource(in));
        }
    }

    private static void decode(String input, String output) throws Exception {
        try (InputStream in = new BufferedInputStream(new FileInputStream(input));
             Writer out = new OutputStreamWriter(new BufferedOutputStream(new FileOutputStream(output)),
                                                 StandardCharsets.UTF_8)) {
            SAXDocumentParser parser = new SAXDocumentParser();
            CanonicalWriter writer = new CanonicalWriter(out);
            parser.setContentHandler(writer);
            parser.setLexicalHandler(writer);
            parser.setPrimitiveTypeContentHandler(writer);
            parser.parse(in);
        }
    }

    private static void dump(String input, String output) throws Exception {
        byte[] document = java.nio.file.Files.readAllBytes(java.nio.file.Paths.get(input));
        try (Writer out = new OutputStreamWriter(new BufferedOutputStream(new FileOutputStream(output)),
                                                 StandardCharsets.UTF_8)) {
            parse(document, new Dumper(out));
        }
    }

    private static void bench(String input, int rounds) throws Exception {
        byte[] document = java.nio.file.Files.readAllBytes(java.nio.file.Paths.get(input));
        Recorder recorder = new Recorder();
        parse(document, recorder);
        Discarder discarder = new Discarder();
        long written = 0;
        for (int i = 0; i < rounds; i++) {
            parse(document, discarder);
            written = serialize(recorder.events);
        }
        long start = System.nanoTime();
        for (int i = 0; i < rounds; i++) {
            parse(document, discarder);
        }
        double read = (System.nanoTime() - start) / 1e9 / rounds;
        start = System.nanoTime();
        for (int i = 0; i < rounds; i++) {
            serialize(recorder.events);
        }
        double write = (System.nanoTime() - start) / 1e9 / rounds;
        System.out.println("read_seconds=" + read + " write_seconds=" + write + " written_octets=" + written);
    }

    private static <H extends DefaultHandler & PrimitiveTypeContentHandler> void parse(byte[] document, H handler)
            throws Exception {
        SAXDocumentParser parser = new SAXDocumentParser();
        parser.setContentHandler(handler);
        parser.setPrimitiveTypeContentHandler(handler);
        parser.parse(new java.io.ByteArrayInputStream(document));
    }

    private static long serialize(List<Event> events) throws Exception {
        java.io.ByteArrayOutputStream out = new java.io.ByteArrayOutputStream(1 << 20);
        SAXDocumentSerializer serializer = new SAXDocumentSerializer();
        serializer.setOutputStream(out);
        serializer.startDocument();
        for (Event event : events) {
            event.replay(serializer);
        }
        serializer.endDocument();
        return out.size();
    }

    /** Writes the items of a document one per line (see the usage above). */
    private static final class Dumper extends DefaultHandler implements PrimitiveTypeContentHandler {
        private final Writer out;

        Dumper(Writer out) {
            this.out = out;
        }

        private void line(String s) throws SAXException {
            try {
                out.write(s);
                out.write('\n');
            } catch (java.io.IOException e) {
                throw new SAXException(e);
            }
        }

        private static String text(String s) {
            StringBuilder b = new StringBuilder("\"");
            for (int i = 0; i < s.length(); i++) {
                char c = s.charAt(i);
                switch (c) {
                    case '\\': b.append("\\\\"); break;
                    case '\t': b.append("\\t"); break;
                    case '\n': b.append("\\n"); break;
                    case '\r': b.append("\\r"); break;
                    default:
                        if (c < 0x20) {
                            b.append(String.format("\\x%02x", (int) c));
                        } else {
                            b.append(c);
                        }
                }
            }
            return b.toString();
        }

        private static String typed(int algorithm, Object data) {
            StringBuilder b = new StringBuilder();
            switch (algorithm) {
                case EncodingAlgorithmIndexes.SHORT:
                    b.append("#short:");
                    for (short v : (short[]) data) b.append(v).append(' ');
                    break;
                case EncodingAlgorithmIndexes.INT:
                    b.append("#int:");
                    for (int v : (int[]) data) b.append(v).append(' ');
                    break;
                case EncodingAlgorithmIndexes.LONG:
                    b.append("#long:");
                    for (long v : (long[]) data) b.append(v).append(' ');
                    break;
                case EncodingAlgorithmIndexes.BOOLEAN:
                    b.append("#boolean:");
                    for (boolean v : (boolean[]) data) b.append(v).append(' ');
                    break;
                case EncodingAlgorithmIndexes.FLOAT:
                    b.append("#float:");
                    for (float v : (float[]) data) b.append(String.format("%08x", Float.floatToRawIntBits(v))).append(' ');
                    break;
                case EncodingAlgorithmIndexes.DOUBLE:
                    b.append("#double:");
                    for (double v : (double[]) data) b.append(String.format("%016x", Double.doubleToRawLongBits(v))).append(' ');
                    break;
                default:
                    b.append("#algorithm").append(algorithm).append(": ");
            }
            b.setLength(b.length() - (b.charAt(b.length() - 1) == ' ' ? 1 : 0));
            return b.toString();
        }

        @Override
        public void startElement(String uri, String localName, String qName, Attributes atts) throws SAXException {
            line("(" + (qName != null && !qName.isEmpty() ? qName : localName));
            List<String[]> sorted = new ArrayList<>();
            for (int i = 0; i < atts.getLength(); i++) {
                Object data = atts instanceof EncodingAlgorithmAttributes
                        ? ((EncodingAlgorithmAttributes) atts).getAlgorithmData(i) : null;
                String value = data != null ? typed(((EncodingAlgorithmAttributes) atts).getAlgorithmIndex(i), data)
                                            : text(atts.getValue(i));
                String name = atts.getQName(i) != null && !atts.getQName(i).isEmpty() ? atts.getQName(i)
                                                                                       : atts.getLocalName(i);
                sorted.add(new String[] {name, value});
            }
            sorted.sort((x, y) -> x[0].compareTo(y[0]));
            for (String[] a : sorted) {
                line("@" + a[0] + "=" + a[1]);
            }
        }

        @Override
        public void endElement(String uri, String localName, String qName) throws SAXException {
            line(")");
        }

        @Override
        public void characters(char[] ch, int start, int length) throws SAXException {
            line(text(new String(ch, start, length)));
        }

        public void booleans(boolean[] b, int start, int length) throws SAXException {
            line(typed(EncodingAlgorithmIndexes.BOOLEAN, Arrays.copyOfRange(b, start, start + length)));
        }

        public void bytes(byte[] b, int start, int length) throws SAXException {
            throw new SAXException("octet data (hexadecimal or base64 algorithm) is outside the tested subset");
        }

        public void shorts(short[] s, int start, int length) throws SAXException {
            line(typed(EncodingAlgorithmIndexes.SHORT, Arrays.copyOfRange(s, start, start + length)));
        }

        public void ints(int[] i, int start, int length) throws SAXException {
            line(typed(EncodingAlgorithmIndexes.INT, Arrays.copyOfRange(i, start, start + length)));
        }

        public void longs(long[] l, int start, int length) throws SAXException {
            line(typed(EncodingAlgorithmIndexes.LONG, Arrays.copyOfRange(l, start, start + length)));
        }

        public void floats(float[] f, int start, int length) throws SAXException {
            line(typed(EncodingAlgorithmIndexes.FLOAT, Arrays.copyOfRange(f, start, start + length)));
        }

        public void doubles(double[] d, int start, int length) throws SAXException {
            line(typed(EncodingAlgorithmIndexes.DOUBLE, Arrays.copyOfRange(d, start, start + length)));
        }

        public void uuids(long[] msblsb, int start, int length) throws SAXException {
            throw new SAXException("UUID data is outside the tested subset");
        }
    }

    /** One recorded SAX call. */
    private interface Event {
        void replay(SAXDocumentSerializer serializer) throws SAXException;
    }

    /** Keeps nothing: what reading costs without a tree. */
    private static final class Discarder extends DefaultHandler implements PrimitiveTypeContentHandler {
        public void booleans(boolean[] b, int start, int length) {}
        public void bytes(byte[] b, int start, int length) {}
        public void shorts(short[] s, int start, int length) {}
        public void ints(int[] i, int start, int length) {}
        public void longs(long[] l, int start, int length) {}
        public void floats(float[] f, int start, int length) {}
        public void doubles(double[] d, int start, int length) {}
        public void uuids(long[] msblsb, int start, int length) {}
    }

    /** Records the document's elements, attributes (typed ones as their arrays), text and typed values. */
    private static final class Recorder extends DefaultHandler implements PrimitiveTypeContentHandler {
        final List<Event> events = new ArrayList<>();

        @Override
        public void startElement(String uri, String localName, String qName, Attributes atts) {
            EncodingAlgorithmAttributesImpl copy = new EncodingAlgorithmAttributesImpl();
            for (int i = 0; i < atts.getLength(); i++) {
                Object data = atts instanceof EncodingAlgorithmAttributes
                        ? ((EncodingAlgorithmAttributes) atts).getAlgorithmData(i) : null;
                if (data != null) {
                    copy.addAttributeWithBuiltInAlgorithmData(atts.getURI(i), atts.getLocalName(i), atts.getQName(i),
                            ((EncodingAlgorithmAttributes) atts).getAlgorithmIndex(i), data);
                } else {
                    copy.addAttribute(atts.getURI(i), atts.getLocalName(i), atts.getQName(i), atts.getType(i),
                            atts.getValue(i));
                }
            }
            events.add(s -> s.startElement(uri, localName, qName, copy));
        }

        @Override
        public void endElement(String uri, String localName, String qName) {
            events.add(s -> s.endElement(uri, localName, qName));
        }

        @Override
        public void characters(char[] ch, int start, int length) {
            char[] text = Arrays.copyOfRange(ch, start, start + length);
            events.add(s -> s.characters(text, 0, text.length));
        }

        public void booleans(boolean[] b, int start, int length) {
            boolean[] v = Arrays.copyOfRange(b, start, start + length);
            events.add(s -> s.booleans(v, 0, v.length));
        }

        public void bytes(byte[] b, int start, int length) {
            byte[] v = Arrays.copyOfRange(b, start, start + length);
            events.add(s -> s.bytes(v, 0, v.length));
        }

        public void shorts(short[] b, int start, int length) {
            short[] v = Arrays.copyOfRange(b, start, start + length);
            events.add(s -> s.shorts(v, 0, v.length));
        }

        public void ints(int[] b, int start, int length) {
            int[] v = Arrays.copyOfRange(b, start, start + length);
            events.add(s -> s.ints(v, 0, v.length));
        }

        public void longs(long[] b, int start, int length) {
            long[] v = Arrays.copyOfRange(b, start, start + length);
            events.add(s -> s.longs(v, 0, v.length));
        }

        public void floats(float[] b, int start, int length) {
            float[] v = Arrays.copyOfRange(b, start, start + length);
            events.add(s -> s.floats(v, 0, v.length));
        }

        public void doubles(double[] b, int start, int length) {
            double[] v = Arrays.copyOfRange(b, start, start + length);
            events.add(s -> s.doubles(v, 0, v.length));
        }

        public void uuids(long[] b, int start, int length) {
            long[] v = Arrays.copyOfRange(b, start, start + length);
            events.add(s -> s.uuids(v, 0, v.length));
        }
    }

    /** A typed value parsed from its text form: the algorithm's index and its items. */
    private static final class Typed {
        final int algorithm;
        final Object data;

        Typed(int algorithm, Object data) {
            this.algorithm = algorithm;
            this.data = data;
        }

        static Typed parse(String text) {
            Matcher m = TYPED.matcher(text);
            if (!m.matches()) {
                return null;
            }
            String body = m.group(2).trim();
            String[] items = body.isEmpty() ? new String[0] : body.split("\\s+");
            int n = items.length;
            switch (m.group(1)) {
                case "short": {
                    short[] v = new short[n];
                    for (int i = 0; i < n; i++) v[i] = Short.parseShort(items[i]);
                    return new Typed(EncodingAlgorithmIndexes.SHORT, v);
                }
                case "int": {
                    int[] v = new int[n];
                    for (int i = 0; i < n; i++) v[i] = Integer.parseInt(items[i]);
                    return new Typed(EncodingAlgorithmIndexes.INT, v);
                }
                case "long": {
                    long[] v = new long[n];
                    for (int i = 0; i < n; i++) v[i] = Long.parseLong(items[i]);
                    return new Typed(EncodingAlgorithmIndexes.LONG, v);
                }
                case "boolean": {
                    boolean[] v = new boolean[n];
                    for (int i = 0; i < n; i++) v[i] = parseBoolean(items[i]);
                    return new Typed(EncodingAlgorithmIndexes.BOOLEAN, v);
                }
                case "float": {
                    float[] v = new float[n];
                    for (int i = 0; i < n; i++) v[i] = Float.parseFloat(items[i]);
                    return new Typed(EncodingAlgorithmIndexes.FLOAT, v);
                }
                default: {
                    double[] v = new double[n];
                    for (int i = 0; i < n; i++) v[i] = Double.parseDouble(items[i]);
                    return new Typed(EncodingAlgorithmIndexes.DOUBLE, v);
                }
            }
        }

        private static boolean parseBoolean(String item) {
            if (item.equals("true")) return true;
            if (item.equals("false")) return false;
            throw new IllegalArgumentException("not a boolean: " + item);
        }

        /** The text form "#kind:items" of algorithm data, or null for an algorithm outside the subset. */
        static String format(int algorithm, Object data) {
            StringBuilder b = new StringBuilder();
            switch (algorithm) {
                case EncodingAlgorithmIndexes.SHORT:
                    b.append("#short:");
                    for (short v : (short[]) data) b.append(v).append(' ');
                    break;
                case EncodingAlgorithmIndexes.INT:
                    b.append("#int:");
                    for (int v : (int[]) data) b.append(v).append(' ');
                    break;
                case EncodingAlgorithmIndexes.LONG:
                    b.append("#long:");
                    for (long v : (long[]) data) b.append(v).append(' ');
                    break;
                case EncodingAlgorithmIndexes.BOOLEAN:
                    b.append("#boolean:");
                    for (boolean v : (boolean[]) data) b.append(v).append(' ');
                    break;
                case EncodingAlgorithmIndexes.FLOAT:
                    b.append("#float:");
                    for (float v : (float[]) data) b.append(v).append(' ');
                    break;
                case EncodingAlgorithmIndexes.DOUBLE:
                    b.append("#double:");
                    for (double v : (double[]) data) b.append(v).append(' ');
                    break;
                default:
                    return null;
            }
            if (b.charAt(b.length() - 1) == ' ') {
                b.setLength(b.length() - 1);
            }
            return b.toString();
        }
    }

    /** Passes parsed XML to the serializer, turning typed text forms into algorithm data. */
    private static final class Forwarder extends DefaultHandler implements LexicalHandler {
        private final SAXDocumentSerializer serializer;
        private final StringBuilder text = new StringBuilder();

        Forwarder(SAXDocumentSerializer serializer) {
            this.serializer = serializer;
        }

        private void flushText() throws SAXException {
            if (text.length() == 0) {
                return;
            }
            String run = text.toString();
            text.setLength(0);
            Typed typed = Typed.parse(run);
            if (typed == null) {
                serializer.characters(run.toCharArray(), 0, run.length());
                return;
            }
            switch (typed.algorithm) {
                case EncodingAlgorithmIndexes.SHORT: {
                    short[] v = (short[]) typed.data;
                    serializer.shorts(v, 0, v.length);
                    break;
                }
                case EncodingAlgorithmIndexes.INT: {
                    int[] v = (int[]) typed.data;
                    serializer.ints(v, 0, v.length);
                    break;
                }
                case EncodingAlgorithmIndexes.LONG: {
                    long[] v = (long[]) typed.data;
                    serializer.longs(v, 0, v.length);
                    break;
                }
                case EncodingAlgorithmIndexes.BOOLEAN: {
                    boolean[] v = (boolean[]) typed.data;
                    serializer.booleans(v, 0, v.length);
                    break;
                }
                case EncodingAlgorithmIndexes.FLOAT: {
                    float[] v = (float[]) typed.data;
                    serializer.floats(v, 0, v.length);
                    break;
                }
                default: {
                    double[] v = (double[]) typed.data;
                    serializer.doubles(v, 0, v.length);
                    break;
                }
            }
        }

        @Override
        public void startDocument() throws SAXException {
            serializer.startDocument();
        }

        @Override
        public void endDocument() throws SAXException {
            flushText();
            serializer.endDocument();
        }

        @Override
        public void startElement(String uri, String localName, String qName, Attributes atts) throws SAXException {
            flushText();
            EncodingAlgorithmAttributesImpl attributes = new EncodingAlgorithmAttributesImpl();
            for (int i = 0; i < atts.getLength(); i++) {
                Typed typed = Typed.parse(atts.getValue(i));
                if (typed == null) {
                    attributes.addAttribute(atts.getURI(i), atts.getLocalName(i), atts.getQName(i), atts.getType(i),
                                            atts.getValue(i));
                } else {
                    attributes.addAttributeWithBuiltInAlgorithmData(atts.getURI(i), atts.getLocalName(i),
                                                                    atts.getQName(i), typed.algorithm, typed.data);
                }
            }
            serializer.startElement(uri, localName, qName, attributes);
        }

        @Override
        public void endElement(String uri, String localName, String qName) throws SAXException {
            flushText();
            serializer.endElement(uri, localName, qName);
        }

        @Override
        public void characters(char[] ch, int start, int length) {
            text.append(ch, start, length);
        }

        @Override
        public void ignorableWhitespace(char[] ch, int start, int length) {
            text.append(ch, start, length);
        }

        @Override
        public void processingInstruction(String target, String data) throws SAXException {
            flushText();
            serializer.processingInstruction(target, data);
        }

        @Override
        public void comment(char[] ch, int start, int length) throws SAXException {
            flushText();
            serializer.comment(ch, start, length);
        }

        @Override
        public void startDTD(String name, String publicId, String systemId) {}

        @Override
        public void endDTD() {}

        @Override
        public void startEntity(String name) {}

        @Override
        public void endEntity(String name) {}

        @Override
        public void startCDATA() {}

        @Override
        public void endCDATA() {}
    }

    /** Writes the decoded document as compact, canonical XML text. */
    private static final class CanonicalWriter extends DefaultHandler implements LexicalHandler, PrimitiveTypeContentHandler {
        private final Writer out;
        private boolean startTagOpen = false;

        CanonicalWriter(Writer out) {
            this.out = out;
        }

        private void write(String s) throws SAXException {
            try {
                out.write(s);
            } catch (java.io.IOException e) {
                throw new SAXException(e);
            }
        }

        private void closeStartTag() throws SAXException {
            if (startTagOpen) {
                write(">");
                startTagOpen = false;
            }
        }

        private static String name(String localName, String qName) {
            return qName != null && !qName.isEmpty() ? qName : localName;
        }

        private static String escape(String s, boolean attribute) {
            StringBuilder b = new StringBuilder(s.length());
            for (int i = 0; i < s.length(); i++) {
                char c = s.charAt(i);
                switch (c) {
                    case '&': b.append("&amp;"); break;
                    case '<': b.append("&lt;"); break;
                    case '>': b.append("&gt;"); break;
                    case '"': b.append(attribute ? "&quot;" : "\""); break;
                    case '\t': b.append(attribute ? "&#9;" : "\t"); break;
                    case '\n': b.append(attribute ? "&#10;" : "\n"); break;
                    case '\r': b.append("&#13;"); break;
                    default: b.append(c);
                }
            }
            return b.toString();
        }

        @Override
        public void startElement(String uri, String localName, String qName, Attributes atts) throws SAXException {
            closeStartTag();
            StringBuilder b = new StringBuilder("<").append(name(localName, qName));
            List<String[]> sorted = new ArrayList<>();
            for (int i = 0; i < atts.getLength(); i++) {
                String value = null;
                if (atts instanceof EncodingAlgorithmAttributes) {
                    EncodingAlgorithmAttributes typed = (EncodingAlgorithmAttributes) atts;
                    if (typed.getAlgorithmData(i) != null) {
                        value = Typed.format(typed.getAlgorithmIndex(i), typed.getAlgorithmData(i));
                    }
                }
                if (value == null) {
                    value = atts.getValue(i);
                }
                sorted.add(new String[] {name(atts.getLocalName(i), atts.getQName(i)), value});
            }
            sorted.sort((x, y) -> x[0].compareTo(y[0]));
            for (String[] a : sorted) {
                b.append(' ').append(a[0]).append("=\"").append(escape(a[1], true)).append('"');
            }
            write(b.toString());
            startTagOpen = true;
        }

        @Override
        public void endElement(String uri, String localName, String qName) throws SAXException {
            if (startTagOpen) {
                write("/>");
                startTagOpen = false;
            } else {
                write("</" + name(localName, qName) + ">");
            }
        }

        @Override
        public void characters(char[] ch, int start, int length) throws SAXException {
            closeStartTag();
            write(escape(new String(ch, start, length), false));
        }

        @Override
        public void processingInstruction(String target, String data) throws SAXException {
            closeStartTag();
            write("<?" + target + (data == null || data.isEmpty() ? "" : " " + data) + "?>");
        }

        @Override
        public void comment(char[] ch, int start, int length) throws SAXException {
            closeStartTag();
            write("<!--" + new String(ch, start, length) + "-->");
        }

        private void typed(int algorithm, Object data) throws SAXException {
            closeStartTag();
            write(escape(Typed.format(algorithm, data), false));
        }

        @Override
        public void booleans(boolean[] b, int start, int length) throws SAXException {
            typed(EncodingAlgorithmIndexes.BOOLEAN, Arrays.copyOfRange(b, start, start + length));
        }

        @Override
        public void shorts(short[] s, int start, int length) throws SAXException {
            typed(EncodingAlgorithmIndexes.SHORT, Arrays.copyOfRange(s, start, start + length));
        }

        @Override
        public void ints(int[] i, int start, int length) throws SAXException {
            typed(EncodingAlgorithmIndexes.INT, Arrays.copyOfRange(i, start, start + length));
        }

        @Override
        public void longs(long[] l, int start, int length) throws SAXException {
            typed(EncodingAlgorithmIndexes.LONG, Arrays.copyOfRange(l, start, start + length));
        }

        @Override
        public void floats(float[] f, int start, int length) throws SAXException {
            typed(EncodingAlgorithmIndexes.FLOAT, Arrays.copyOfRange(f, start, start + length));
        }

        @Override
        public void doubles(double[] d, int start, int length) throws SAXException {
            typed(EncodingAlgorithmIndexes.DOUBLE, Arrays.copyOfRange(d, start, start + length));
        }

        @Override
        public void bytes(byte[] b, int start, int length) throws SAXException {
            throw new SAXException("octet data (hexadecimal or base64 algorithm) is outside the tested subset");
        }

        @Override
        public void uuids(long[] msblsb, int start, int length) throws SAXException {
            throw new SAXException("UUID data is outside the tested subset");
        }

        @Override
        public void startDTD(String name, String publicId, String systemId) {}

        @Override
        public void endDTD() {}

        @Override
        public void startEntity(String name) {}

        @Override
        public void endEntity(String name) {}

        @Override
        public void startCDATA() {}

        @Override
        public void endCDATA() {}
    }
}
